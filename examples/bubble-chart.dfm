object BubbleChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Regions: sales (X), margin (Y) and staff (bubble area)'
    Header.Font.Size = 11
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    Legend.Visible = False
    BottomAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels, aoGrid]
    LeftAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels, aoGrid]
  end
  object Regions: TPXBubbleChart
    Panel = ChartPanel1
    Caption = 'Regions'
    Opacity = 0.8
    MinBubbleSize = 0.15
    Values = <
      item
        Caption = 'North'
        X = 12.0
        Y = 30.0
        Size = 45.0
      end
      item
        Caption = 'East'
        X = 35.0
        Y = 62.0
        Size = 80.0
      end
      item
        Caption = 'South'
        X = 58.0
        Y = 40.0
        Size = 20.0
      end
      item
        Caption = 'West'
        X = 80.0
        Y = 75.0
        Size = 60.0
      end
      item
        Caption = 'Hills'
        X = 25.0
        Y = 85.0
        Size = 30.0
      end
      item
        Caption = 'Coast'
        X = 68.0
        Y = 15.0
        Size = 95.0
      end
      item
        Caption = 'Centre'
        X = 45.0
        Y = 55.0
        Size = 10.0
      end
      item
        Caption = 'Islands'
        X = 90.0
        Y = 40.0
        Size = 35.0
      end>
  end
end
